// The viewer loads no code that lies beside it: a plug-in file of the picture library (*.fip) planted in the program
// folder or its plugins folder is never loaded.
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

TEST(Plugins, APlantedPluginFileIsNotLoaded) {
    const std::string plugin = WindowsPath(ZIL_PLANTED_PLUGIN);
    ProgramFolder program;
    program.MakeFolder("plugins");
    const std::vector<std::string> planted = {program.PathOf("planted.fip"), program.PathOf("plugins\\planted.fip")};
    for (const std::string& path : planted) {
        CopyFileTo(plugin, path);
    }
    // The planted file leaves its mark wherever it is loaded: here, in the test's own process.
    TempFolder witness("witness");
    const std::string check = witness.PathOf("check.fip");
    CopyFileTo(plugin, check);
    HMODULE loaded = LoadLibraryA(check.c_str());
    ASSERT_NE(loaded, nullptr);
    FreeLibrary(loaded);
    ASSERT_TRUE(FileExists(check + ".loaded"));

    TempFolder photos("photos");
    SavePicture(Image(40, 30, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    ExpectStartShows(program, {Quoted(photos.PathOf("a.png")), ""}, "(1/1) a.png");
    for (const std::string& path : planted) {
        EXPECT_FALSE(FileExists(path + ".loaded")) << path << " was loaded";
    }
}

} // namespace
} // namespace e2e
