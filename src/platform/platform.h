#pragma once

#include "platform/channels.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace vortaniq {

// The doors to the outside that every procedure is handed.
struct Platform {
  Console& console;
  FileSystem& files;
  Channels& channels;
};

}  // namespace vortaniq
