#pragma once
// A fixed-capacity ring of values: push at the back, pop at the front, read
// oldest first. Pushing into a full ring is the caller's decision (drop the
// front first); the ring refuses rather than overwrite silently.
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace platform::debugconsole {

template <class T>
class RingBuffer {
public:
    explicit RingBuffer(std::size_t capacity) : items_(capacity) {}

    std::size_t Capacity() const { return items_.size(); }
    std::size_t Count() const { return count_; }
    bool IsFull() const { return count_ == items_.size(); }
    bool IsEmpty() const { return count_ == 0; }

    // False (and nothing stored) when full.
    bool PushBack(T value) {
        if (IsFull() || items_.empty()) return false;
        items_[(head_ + count_) % items_.size()] = std::move(value);
        ++count_;
        return true;
    }
    // Throws std::out_of_range when empty.
    T PopFront() {
        if (count_ == 0) throw std::out_of_range("RingBuffer::PopFront on an empty ring");
        T value = std::move(items_[head_]);
        head_ = (head_ + 1) % items_.size();
        --count_;
        return value;
    }
    // 0 is the oldest. Throws std::out_of_range past the count.
    const T& operator[](std::size_t index) const {
        if (index >= count_) throw std::out_of_range("RingBuffer index past the count");
        return items_[(head_ + index) % items_.size()];
    }
    const T& Back() const { return (*this)[count_ - 1]; }
    void Clear() {
        head_ = 0;
        count_ = 0;
    }

    class const_iterator {
    public:
        const_iterator(const RingBuffer* ring, std::size_t index) : ring_(ring), index_(index) {}
        const T& operator*() const { return (*ring_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const RingBuffer* ring_;
        std::size_t index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    std::vector<T> items_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace platform::debugconsole
