// Resource identifiers of the program.
#pragma once

#include "menu_ids.h"

#define IDD_MAIN 101
#define IDM_CONTEXT 102
#define IDD_ABOUT 104
#define IDD_OPTIONS 105
#define IDI_MAIN 106
#define IDI_PICTURE_FILE 107
#define IDB_ABOUT 108
#define IDD_DELETE_BOOKMARK 109

#define IDC_HIDDEN_DEFAULT 1003

// The delete bookmark dialog.
#define IDC_BOOKMARK_LIST 1001
#define IDC_DELETE_BOOKMARK 1016

// The options dialog: the group box and the check boxes of the ten file types.
#define IDC_FILE_TYPES_GROUP 1015
#define IDC_TYPE_BMP 1007
#define IDC_TYPE_GIF 1008
#define IDC_TYPE_JPG 1009
#define IDC_TYPE_PNG 1010
#define IDC_TYPE_TGA 1011
#define IDC_TYPE_ICO 1012
#define IDC_TYPE_PCX 1013
#define IDC_TYPE_TIF 1014
#define IDC_TYPE_DDS 1016
#define IDC_TYPE_PSD 1017

// The about box: the dots left and right of OK, the credit line and the contact line.
#define IDC_DOTS_LEFT 1015
#define IDC_DOTS_RIGHT 1017
#define IDC_CREDIT_LINE 1019
#define IDC_CONTACT_LINE 1021
