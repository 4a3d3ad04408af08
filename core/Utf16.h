#pragma once
// The client's one UTF-16 counting helper (length, cut and index in UTF-16 units over
// UTF-8 text). It lives in the SDK core, which the logger needs it in and which may
// not use this folder; game code reaches it here as game::Utf16.

#include "sdk/core/Utf16.h"

namespace game {
namespace Utf16 = pivotra::Utf16;
}  // namespace game
