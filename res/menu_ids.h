// Command ids of the context menu (menu resource IDM_CONTEXT) and the pictures of its items.
// Plain #define lines only, so that the resource script can include this file as well as the code.
#pragma once

#define IDM_NEXT_PICTURE 40001
#define IDM_PREVIOUS_PICTURE 40002
#define IDM_ZOOM_IN 40003
#define IDM_ZOOM_OUT 40004
#define IDM_PICTURE_PROPERTIES 40005
#define IDM_OPTIONS 40006
#define IDM_ALWAYS_ON_TOP 40008
#define IDM_CLOSE 40009
#define IDM_FULL_SCREEN 40010
#define IDM_ABOUT 40011
#define IDM_SLIDE_SHOW 40012
#define IDM_ADD_BOOKMARK 40014
#define IDM_DELETE_BOOKMARK 40015
#define IDM_ORIGINAL_SIZE 40017
#define IDM_FIT_WIDTH 40018
#define IDM_FIT_HEIGHT 40019
#define IDM_FIT_WINDOW 40020
#define IDM_RELOAD 40022
#define IDM_FIRST_PICTURE 40023
#define IDM_LAST_PICTURE 40024
#define IDM_OPEN_IN_NEW_WINDOW 40026
#define IDM_OPEN_FILE 40027

// 13 x 13 pictures of the menu items (at 100 %); each serves its item marked and unmarked.
#define IDB_MENU_PREVIOUS 110
#define IDB_MENU_NEXT 111
#define IDB_MENU_ZOOM_OUT 112
#define IDB_MENU_ABOUT 113
#define IDB_MENU_CLOSE 114
#define IDB_MENU_SLIDE_SHOW 115
#define IDB_MENU_FULL_SCREEN 116
#define IDB_MENU_ZOOM_IN 117
#define IDB_MENU_ADD_BOOKMARK 118
#define IDB_MENU_OPTIONS 119
#define IDB_MENU_DELETE_BOOKMARK 120
#define IDB_MENU_RELOAD 121

// The same pictures at 16, 20 and 26 pixels, for displays at 125, 150 and 200 %: their ids lie one, two and three
// times this step above those of the 13-pixel pictures.
#define IDB_MENU_SIZE_STEP 100
