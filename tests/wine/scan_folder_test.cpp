// Scanning real folders into the picture list.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/viewer_state.h"
#include "list/picture_list.h"
#include "support.h"

namespace {

class ScanFolderTest : public testing::Test {
protected:
    void SetUp() override {
        viewer = ViewerState();
        BuildPatternList(viewer.patterns);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const PictureEntry& entry : viewer.pictures) {
            names.push_back(entry.name);
        }
        return names;
    }

    ScratchFolder folder;
};

TEST_F(ScanFolderTest, FollowsThePatternOrderAndKeepsStoredNames) {
    for (const char* name : {"c.jpeg", "a.PNG", "b.jpg", "d.dds", "e.txt", "f.png.old"}) {
        folder.WriteFile(name, "x");
    }
    EXPECT_TRUE(ScanFolder(folder.Path()));
    ASSERT_EQ(Names(), (std::vector<std::string>{"b.jpg", "c.jpeg", "a.PNG", "d.dds"}));
    EXPECT_EQ(viewer.pictures[0].extension, "jpg");
    EXPECT_EQ(viewer.pictures[1].extension, "jpeg");
    EXPECT_EQ(viewer.pictures[2].extension, "png");
    EXPECT_EQ(viewer.pictures[2].path, folder.Path() + "\\a.PNG");
    EXPECT_EQ(viewer.pictures[3].extension, "dds");
}

TEST_F(ScanFolderTest, SkipsDotNamesAndListsFoldersNamedLikePictures) {
    folder.WriteFile(".hidden.jpg", "x");
    folder.MakeFolder("holiday.jpg");
    folder.WriteFile("x.gif", "x");
    EXPECT_TRUE(ScanFolder(folder.Path()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"holiday.jpg", "x.gif"}));
}

TEST_F(ScanFolderTest, TrailingBackslashDoublesIt) {
    folder.WriteFile("a.bmp", "x");
    EXPECT_TRUE(ScanFolder(folder.Path() + "\\"));
    ASSERT_EQ(viewer.pictures.size(), 1u);
    EXPECT_EQ(viewer.pictures[0].path, folder.Path() + "\\\\a.bmp");
}

TEST_F(ScanFolderTest, AppendsToWhatIsThereAndReportsTheWholeList) {
    EXPECT_FALSE(ScanFolder(folder.PathOf("missing")));
    EXPECT_FALSE(ScanFolder(folder.Path()));
    viewer.pictures.push_back({"C:\\x\\old.jpg", "old.jpg", "jpg"});
    EXPECT_TRUE(ScanFolder(folder.PathOf("missing")));
    folder.WriteFile("new.tga", "x");
    EXPECT_TRUE(ScanFolder(folder.Path()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"old.jpg", "new.tga"}));
}

TEST_F(ScanFolderTest, ExistenceCountsFilesFoldersAndWildcards) {
    folder.WriteFile("a.jpg", "");
    folder.MakeFolder("sub");
    EXPECT_TRUE(FileExists(folder.PathOf("a.jpg")));
    EXPECT_TRUE(FileExists(folder.PathOf("sub")));
    EXPECT_TRUE(FileExists(folder.PathOf("*.jpg")));
    EXPECT_FALSE(FileExists(folder.PathOf("b.jpg")));
    EXPECT_FALSE(FileExists(folder.PathOf(std::string(900, 'n'))));
}

} // namespace
