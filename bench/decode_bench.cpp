// The plain decode that the side-by-side benchmark compares the viewer's next picture with: decodes each file
// named, in order, in one process, and prints the milliseconds of each FreeImage_Load, chosen by the extension
// and with the load flags as the viewer chooses them.
//     decode_bench FILE...
#include <windows.h>

#include <FreeImage.h>
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "view/picture_text.h"
#include "view/spare_block.h"
#include "view/upright_freeimage.h"

int main(int argc, char** argv) {
    FreeImage_Initialise(FALSE);
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        std::string extension = path.substr(path.rfind('.') + 1);
        BenchClock::time_point start = BenchClock::now();
        const FREE_IMAGE_FORMAT format = static_cast<FREE_IMAGE_FORMAT>(FormatForExtension(extension));
        FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), PictureLoadFlags(format));
        double ms = MillisecondsSince(start);
        std::printf("decode %.1f %s\n", bitmap ? ms : -1.0, path.c_str());
        FreeImage_Unload(bitmap);
        // Each decode into memory fresh from the system, as a program that keeps nothing back gets it.
        ReleaseSpareBlock();
    }
    return 0;
}
