/*
 * Keeps one process-wide render target count, not tied to an Engine, that starts at the default.
 */
#include "engine/runtime/SystemInfo.h"

#include <algorithm>

namespace engine {

namespace {
int renderTargets = SystemInfo::kDefaultRenderTargets;
}

int SystemInfo::supportedRenderTargetCount() { return renderTargets; }

void SystemInfo::SetSupportedRenderTargetCount(int count) { renderTargets = std::max(1, count); }

}  // namespace engine
