#pragma once

#include <functional>
#include <thread>

namespace vortaniq {

// Starts the thread that writes an output channel's buffers. Signals from outside (the break
// key, a hang-up) stay with the program's main thread, whose waits for the keyboard they
// interrupt; those that a write itself raises stay with the writer. Raises std::system_error
// where the system gives no thread.
std::thread StartWriterThread(std::function<void()> run);

}  // namespace vortaniq
