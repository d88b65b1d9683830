#pragma once
// The back button of the front-end boards (level selection, trophy room, credits): id 1, the
// images "<folder>/button_back", "_over" and "_down", the label game text 127 in the simple
// font, sized to its image. The board places it.
#include <memory>
#include <string>

namespace Ruba {

class ButtonListener;
class CMyButton;

constexpr int kBackButtonId = 1;
constexpr int kBackLabelText = 127;

std::unique_ptr<CMyButton> MakeBackButton(ButtonListener* listener, const std::string& imageFolder);

} // namespace Ruba

// The sounds every button of the front-end boards plays (no loop, volume 100, at most two).
void PlayButtonEnterSound();
void PlayButtonClickSound();
