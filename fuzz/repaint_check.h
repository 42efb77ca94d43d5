#pragma once

#include <string>
#include <string_view>

// A whole run over an old map: arbitrary bytes are the map being replaced, and a picture made
// of them, the old map's own terrain with some tiles repainted, is converted in its place. The
// new map must keep the old map's bytes on the tiles whose terrain is unchanged and only there,
// carry the old header's settings as the run says it does, say the warnings that its counts
// imply, count landmasses that add up to its land, and give a preview that encodes. A broken
// promise aborts with a line that says which one.
//
// The bytes after the old map's last tile, which the game ignores, say how to paint the picture:
// the first, its size, as the old map's plus (low four bits - 8) columns and (high four bits - 8)
// rows where that stays within the limits; each three after, one tile repainted: the tile's
// number in reading order, low byte first, modulo the tiles, then its pixel value. Bytes that
// are no map are replaced by a 40 x 30 picture of their own.
namespace quendral::fuzzing {

class RepaintCheck {
  public:
    // Works in a private folder of its own, in memory (/dev/shm) where there is one.
    RepaintCheck();
    ~RepaintCheck();
    RepaintCheck(const RepaintCheck&) = delete;
    RepaintCheck& operator=(const RepaintCheck&) = delete;

    // `label` names the input in the message of a broken promise.
    void check(std::string_view oldMap, const std::string& label);

  private:
    std::string folder_;
};

}  // namespace quendral::fuzzing
