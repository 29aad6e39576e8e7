#pragma once

namespace platform {

// How a stand-in answers an asynchronous call: inside the call, or held until
// the test releases it (to exercise the waiting side).
enum class Completion { Immediate, Held };

}  // namespace platform
