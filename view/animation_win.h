// Playing the held picture when it is a moving GIF: a window timer of its own beside the slide show's, on the
// one thread; each tick composes the frame due (those fallen behind without drawing them) and draws it.
#pragma once

#include <windows.h>

#include <string>

#include "view/animation_freeimage.h"

// The main window's timer of the animation (the slide show's is 1).
constexpr UINT_PTR animationTimer = 2;

// Opens the GIF at path and gives its first frame: the composed canvas, or the still frame, which is to be shown
// as any decoded picture. A moving GIF stays open for StartAnimation.
GifOpening OpenGifPicture(const std::string& path, FIBITMAP*& picture);

// Starts playing the GIF opened last onto the held picture, when it moves.
void StartAnimation();

// Stops the play and closes its file; the held picture stays as it is.
void StopAnimation();

// A tick of the animation's timer.
void AnimationTick();

// The main window was minimised (no frames are composed then) or shown again (the play goes on).
void OnAnimationWindowSize(bool minimised);
