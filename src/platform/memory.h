#pragma once

// How the process hands memory back to the system.
namespace quendral::platform {

// A run takes a few hundred KiB in buffers of 64 to 200 KiB and frees them at its end. By
// default the C library returns such buffers to the system at once, and the next run pays a
// page fault for every 4 KiB it touches again; a batch of runs keeps them instead (some MiB
// at most). Called once, at the start of a program that makes many runs.
void keepFreedMemory();

}  // namespace quendral::platform
