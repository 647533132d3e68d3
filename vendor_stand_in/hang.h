// A vendor call that never returns, as when a wireless interface goes away mid-acquisition.
#pragma once

namespace simulator {

[[noreturn]] void blockForever();

}  // namespace simulator
