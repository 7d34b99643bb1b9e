// The viewer's commands: one id space for the context menu's items and its bookmark items, and one
// list of operations that menu items, hotkeys and the wheel all end in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "res/menu_ids.h"

enum class Command {
    none,
    nextPicture,
    previousPicture,
    firstPicture,
    lastPicture,
    reloadPicture,
    pageOrNext,
    toggleSlideShow,
    zoomIn,
    zoomOut,
    wheelZoomIn,
    wheelZoomOut,
    originalSize,
    fitWidth,
    fitHeight,
    fitWindow,
    toggleFullScreen,
    toggleAlwaysOnTop,
    addBookmark,
    deleteBookmarks,
    openBookmark,
    openFile,
    openInNewWindow,
    pictureProperties,
    options,
    about,
    close,
};

struct CommandRow {
    uint32_t id;
    Command command;
};

// The context menu's fixed commands.
inline constexpr CommandRow commandTable[] = {
    {IDM_NEXT_PICTURE, Command::nextPicture},
    {IDM_PREVIOUS_PICTURE, Command::previousPicture},
    {IDM_ZOOM_IN, Command::zoomIn},
    {IDM_ZOOM_OUT, Command::zoomOut},
    {IDM_PICTURE_PROPERTIES, Command::pictureProperties},
    {IDM_OPTIONS, Command::options},
    {IDM_ALWAYS_ON_TOP, Command::toggleAlwaysOnTop},
    {IDM_CLOSE, Command::close},
    {IDM_FULL_SCREEN, Command::toggleFullScreen},
    {IDM_ABOUT, Command::about},
    {IDM_SLIDE_SHOW, Command::toggleSlideShow},
    {IDM_ADD_BOOKMARK, Command::addBookmark},
    {IDM_DELETE_BOOKMARK, Command::deleteBookmarks},
    {IDM_ORIGINAL_SIZE, Command::originalSize},
    {IDM_FIT_WIDTH, Command::fitWidth},
    {IDM_FIT_HEIGHT, Command::fitHeight},
    {IDM_FIT_WINDOW, Command::fitWindow},
    {IDM_RELOAD, Command::reloadPicture},
    {IDM_FIRST_PICTURE, Command::firstPicture},
    {IDM_LAST_PICTURE, Command::lastPicture},
    {IDM_OPEN_IN_NEW_WINDOW, Command::openInNewWindow},
    {IDM_OPEN_FILE, Command::openFile},
};

constexpr uint32_t FirstFixedCommandId() {
    uint32_t first = commandTable[0].id;
    for (const CommandRow& row : commandTable) {
        first = row.id < first ? row.id : first;
    }
    return first;
}

// Bookmark i of the list has the command id firstBookmarkCommand + i. A bookmark beyond
// lastBookmarkCommand gets no id, so it has no menu item.
constexpr uint32_t firstBookmarkCommand = 5000;
constexpr uint32_t lastBookmarkCommand = 39999;
constexpr size_t bookmarkCommandCount = lastBookmarkCommand - firstBookmarkCommand + 1;
static_assert(lastBookmarkCommand < FirstFixedCommandId(), "bookmark ids must stay below the fixed commands");

struct CommandRoute {
    Command command;
    size_t bookmarkIndex; // the bookmark to open when command is openBookmark
};

// What a WM_COMMAND id (the low word of wParam) does: a bookmark of the list first, then a row of the
// command table, otherwise none (1, 2 and 1003 come from the dialog manager for Enter, Escape and the
// hidden button).
CommandRoute RouteCommand(uint32_t id, size_t bookmarkCount);
