// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/Globals.h"

int WhichPhaseSelect;
int WhichQuestion;
int PrenextCount;
int Difficulty_User;
int p3_alphabets;
bool p3_alphabets_Vocl;
int fnd_obj_level;
bool firstLoad;
int animal;
bool isFirst;
int phase3_find_shape_level;
int P1_WhichObject;
int P2_WhichObject;
int Total_ViewPlay;

int TotalStickerCNT;
int LanguageID;
engine::Value languageTable;
bool isFirstTime;
bool isMainScreen;

int music;
int effects;

bool isIphone5;
bool isIphone6;
bool isIphone;
int I5_Width;
int I5_Height;
float GlobalSizeX;
float GlobalSizeY;
engine::Size My_ScreenSize;
float BtnScaleY;
bool isZebPromotionExist;

void ResetGlobals() {
    WhichPhaseSelect = 0;
    WhichQuestion = 0;
    PrenextCount = 1;
    Difficulty_User = 0;
    p3_alphabets = 1;
    p3_alphabets_Vocl = false;
    fnd_obj_level = 1;
    firstLoad = false;
    animal = 1;
    isFirst = false;
    phase3_find_shape_level = 0;
    P1_WhichObject = 0;
    P2_WhichObject = 0;
    Total_ViewPlay = 0;
    TotalStickerCNT = 0;
    LanguageID = 13;
    languageTable = engine::Value();
    isFirstTime = false;
    isMainScreen = false;
    music = 1;
    effects = 1;
    isIphone5 = false;
    isIphone6 = false;
    isIphone = false;
    I5_Width = 0;
    I5_Height = 0;
    GlobalSizeX = 0;
    GlobalSizeY = 0;
    My_ScreenSize = engine::Size();
    BtnScaleY = 1.0f;
    isZebPromotionExist = false;
}

namespace {
// The defaults hold from the first instruction of the process.
const bool initialised = (ResetGlobals(), true);
}  // namespace
