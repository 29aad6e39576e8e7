#pragma once
// The element of a sequence whose selected key is largest (MaxBy) or smallest
// (MinBy). On equal keys the first such element wins. An empty sequence throws
// MoreLinq::InvalidOperation("Sequence contains no elements"); a missing
// source, selector or comparer throws MoreLinq::ArgumentNull naming it.
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

class MoreLinq {
public:
    struct InvalidOperation : std::logic_error {
        using std::logic_error::logic_error;
    };
    struct ArgumentNull : std::invalid_argument {
        explicit ArgumentNull(const std::string& name)
            : std::invalid_argument("Value cannot be null. Parameter name: " + name), paramName(name) {}
        std::string paramName;
    };

    // `comparer(a, b)` is negative, zero or positive as key a is below, equal to
    // or above key b; the key type's own order by default.
    template <class Source, class Selector>
    static auto MaxBy(const Source& source, Selector selector) {
        return By(source, selector, DefaultComparer{}, 1);
    }
    template <class Source, class Selector, class Compare>
    static auto MaxBy(const Source& source, Selector selector, Compare comparer) {
        return By(source, selector, comparer, 1);
    }
    template <class Source, class Selector>
    static auto MinBy(const Source& source, Selector selector) {
        return By(source, selector, DefaultComparer{}, -1);
    }
    template <class Source, class Selector, class Compare>
    static auto MinBy(const Source& source, Selector selector, Compare comparer) {
        return By(source, selector, comparer, -1);
    }
    // A source that may be missing.
    template <class Source, class Selector>
    static auto MaxBy(const Source* source, Selector selector) {
        if (!source) throw ArgumentNull("source");
        return MaxBy(*source, std::move(selector));
    }
    template <class Source, class Selector>
    static auto MinBy(const Source* source, Selector selector) {
        if (!source) throw ArgumentNull("source");
        return MinBy(*source, std::move(selector));
    }

private:
    struct DefaultComparer {
        template <class Key>
        int operator()(const Key& a, const Key& b) const {
            return a < b ? -1 : (b < a ? 1 : 0);
        }
    };

    template <class F>
    static bool IsMissing(const F& f) {
        if constexpr (std::is_constructible_v<bool, const F&>)
            return !static_cast<bool>(f);
        else
            return false;
    }

    // sign 1: keep the largest key, -1: the smallest. Only a strictly better key
    // replaces the current pick, so the first of equal keys stays.
    template <class Source, class Selector, class Compare>
    static auto By(const Source& source, const Selector& selector, const Compare& comparer, int sign) {
        if (IsMissing(selector)) throw ArgumentNull("selector");
        if (IsMissing(comparer)) throw ArgumentNull("comparer");
        auto it = std::begin(source);
        auto end = std::end(source);
        if (it == end) throw InvalidOperation("Sequence contains no elements");
        using Key = std::decay_t<decltype(std::invoke(selector, *it))>;
        auto best = *it;
        Key bestKey = std::invoke(selector, *it);
        for (++it; it != end; ++it) {
            Key key = std::invoke(selector, *it);
            if (sign * comparer(key, bestKey) > 0) {
                best = *it;
                bestKey = std::move(key);
            }
        }
        return best;
    }
};
