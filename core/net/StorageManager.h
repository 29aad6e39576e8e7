#pragma once
// The knob store: every section of "data" -> "knobs" in a users answer is kept
// as JSON text in the plain preference store under the section's id, so the
// last values survive restarts. Sections are never deleted.
#include <memory>
#include <string>

#include "core/net/KnobsModel.h"
#include "engine/json/JsonFwd.h"

namespace harbrook::storage {

class StorageManager {
public:
    explicit StorageManager(std::string resourcesPath);
    ~StorageManager();

    // Makes the knob model.
    void initialize();

    // Stores the knob sections of a users answer; an answer without a "meta"
    // object holding "versions" is ignored.
    void OnDataUpdate(const std::shared_ptr<engine::Json>& answer);
    void OnResponseUpdateData(const std::shared_ptr<engine::Json>& answer);

    // {"knobs": "1"}, sent as "versions" with every sync.
    engine::Json EncodeInitialVersions() const;
    // Null before initialize.
    KnobsModel* getKnobs() const { return knobsModel.get(); }
    // The "zezi_daraplay" section with sorted keys, pretty-printed; the copy is
    // taken on the first call and kept for the run.
    std::string getRawKnobsResponse();

    std::string resourcesPath;
    std::unique_ptr<KnobsModel> knobsModel;
    // The last accepted answer, whole.
    std::shared_ptr<engine::Json> rawKnobsResponse;
    std::shared_ptr<engine::Json> sortedKnobsDisplay;
};

}  // namespace harbrook::storage
