// quendral_floor: the whole-process floor of quendral-convert. For each PICTURE.bmp it does the
// file-system work a conversion does, with whole-buffer input and output and nothing per pixel.
#include <iostream>
#include <string>

#include "floor_work.h"

int main(int argc, char* argv[]) {
    int status = 0;
    quendral::bench::FloorBuffers buffers;
    for (int i = 1; i < argc; ++i) {
        const std::string picture = argv[i];
        if (picture.size() < 4 ||
            !quendral::bench::floorWork(picture.substr(0, picture.size() - 4), buffers)) {
            std::cerr << picture << ": the floor's file work failed\n";
            status = 1;
        }
    }
    return status;
}
