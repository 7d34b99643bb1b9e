/*
 * Checks how numbers from menus and hotkeys turn into commands. RouteCommand is tried with ids
 * inside and outside the bookmark range and with each fixed command; the command table is checked
 * for duplicates, and the hotkey table for its order. Together they keep a changed id from
 * silently reaching another command.
 */
#include "app/commands.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "app/hotkeys.h"

namespace {

TEST(RouteCommand, BookmarksFirstThenTheCommandTable) {
    // The largest possible count removes the list size as a limit, so the rows that use it show
    // where the id range itself ends: 39999 - 5000 gives index 34999, and 40001 is still a fixed
    // command.
    constexpr size_t manyBookmarks = std::numeric_limits<size_t>::max();
    struct Case {
        uint32_t id;
        size_t bookmarkCount;
        Command command;
        size_t bookmarkIndex;
    };
    // A bookmark's index is its id minus 5000 and must be below the count. With 3 bookmarks, 5002
    // opens index 2 and 5003 gives none.
    const Case cases[] = {
        {5000, 3, Command::openBookmark, 0},
        {5002, 3, Command::openBookmark, 2},
        {5003, 3, Command::none, 0}, // beyond the list: the menu never sends it
        {5000, 0, Command::none, 0},
        {4999, 3, Command::none, 0},
        {39999, manyBookmarks, Command::openBookmark, 34999},
        {40001, manyBookmarks, Command::nextPicture, 0}, // the fixed commands are never bookmarks
        {1, 3, Command::none, 0},                        // Enter
        {2, 3, Command::none, 0},                        // Escape does not close the window
        {1003, 3, Command::none, 0},                     // the hidden default button
        {0, 0, Command::none, 0},
        {40000, 0, Command::none, 0},
        {40007, 0, Command::none, 0},
        {40013, 0, Command::none, 0},
        {40028, 0, Command::none, 0},
        {40001, 0, Command::nextPicture, 0},
        {40002, 0, Command::previousPicture, 0},
        {40003, 0, Command::zoomIn, 0},
        {40004, 0, Command::zoomOut, 0},
        {40005, 0, Command::pictureProperties, 0},
        {40006, 0, Command::options, 0},
        {40008, 0, Command::toggleAlwaysOnTop, 0},
        {40009, 0, Command::close, 0},
        {40010, 0, Command::toggleFullScreen, 0},
        {40011, 0, Command::about, 0},
        {40012, 0, Command::toggleSlideShow, 0},
        {40014, 0, Command::addBookmark, 0},
        {40015, 0, Command::deleteBookmarks, 0},
        {40017, 0, Command::originalSize, 0},
        {40018, 0, Command::fitWidth, 0},
        {40019, 0, Command::fitHeight, 0},
        {40020, 0, Command::fitWindow, 0},
        {40022, 0, Command::reloadPicture, 0},
        {40023, 0, Command::firstPicture, 0},
        {40024, 0, Command::lastPicture, 0},
        {40026, 0, Command::openInNewWindow, 0},
        {40027, 0, Command::openFile, 0},
    };
    for (const Case& c : cases) {
        CommandRoute route = RouteCommand(c.id, c.bookmarkCount);
        EXPECT_EQ(route.command, c.command) << c.id;
        // The index has a meaning for openBookmark alone; the 0 in the other rows is a filler and
        // is not compared.
        if (c.command == Command::openBookmark) {
            EXPECT_EQ(route.bookmarkIndex, c.bookmarkIndex) << c.id;
        }
    }
}

TEST(CommandTable, HoldsEachIdAndEachCommandOnce) {
    std::set<uint32_t> ids;
    std::set<Command> commands;
    for (const CommandRow& row : commandTable) {
        // insert reports false in second when the value is already there, so a repeated id or
        // command fails at its own row.
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        EXPECT_TRUE(commands.insert(row.command).second) << row.id;
        EXPECT_NE(row.command, Command::none);
        // Bookmarks are routed by their range of ids, so a fixed row for them would be a second
        // way in.
        EXPECT_NE(row.command, Command::openBookmark);
    }
    EXPECT_EQ(ids.size(), 22u);
    EXPECT_EQ(FirstFixedCommandId(), 40001u);
}

TEST(Hotkeys, SixKeysInIdOrder) {
    struct Case {
        uint32_t virtualKey;
        Command command;
    };
    const Case expected[] = {
        {0x20, Command::pageOrNext}, {0x42, Command::previousPicture},  {0x6B, Command::zoomIn},
        {0x6D, Command::zoomOut},    {0x0D, Command::toggleFullScreen}, {0x4E, Command::nextPicture},
    };
    // ASSERT, because the loop reads both arrays by the same index.
    ASSERT_EQ(std::size(hotkeys), std::size(expected));
    for (size_t id = 0; id < std::size(hotkeys); ++id) {
        // HotkeyCommand is called with the position in the table, so each row's id has to equal
        // its position. Moving a row without renumbering it would run the wrong command.
        EXPECT_EQ(hotkeys[id].id, static_cast<int32_t>(id));
        EXPECT_EQ(hotkeys[id].virtualKey, expected[id].virtualKey) << id;
        EXPECT_EQ(HotkeyCommand(id), expected[id].command) << id;
    }
    EXPECT_EQ(HotkeyCommand(6), Command::none);
    // The parameter is as wide as a pointer. Narrowed to a signed 32-bit value, this number would
    // become -1 and pass a check for the upper end alone.
    EXPECT_EQ(HotkeyCommand(std::numeric_limits<uintptr_t>::max()), Command::none);
}

} // namespace
