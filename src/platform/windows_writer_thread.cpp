#include <utility>

#include "platform/writer_thread.h"

namespace vortaniq {

// Windows sends the break key to a thread of its own (the console's control handler) and has no
// other signals from outside, so the writer needs no mask.
std::thread StartWriterThread(std::function<void()> run) { return std::thread(std::move(run)); }

}  // namespace vortaniq
