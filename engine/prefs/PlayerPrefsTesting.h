#pragma once
// Test seam for the preference store: a probe called inside Save's transaction
// after each row is written, so a test can kill the process mid-commit.
namespace engine::prefs_testing {

using SaveProbe = void (*)(int rowsWritten);
void SetSaveProbe(SaveProbe probe);

}  // namespace engine::prefs_testing
