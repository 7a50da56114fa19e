// The layer's shared state: the window table and everything the window
// services keep between calls. One instance, owned by the layer.
#pragma once

#include "platform/windef.h"

#include <array>
#include <string>

constexpr int windowSlots = 32;

struct WindowSlot {
    HWND window = 0;
    HFONT windowFont = 0;       // made by openWindow from a font name
    HBRUSH backgroundBrush = 0; // set by setBackground, painted by the window procedure
};

struct LayerState {
    std::array<WindowSlot, windowSlots> slots{};
    HWND currentWindow = 0; // parent of the controls created until endControls
    HFONT windowFontSelected = 0;
    HFONT controlFont = 0;
    bool dialogUnits = false;
    bool clientSize = false;
    bool boldWindowFont = false;
    HDC measuringContext = 0;
    HCURSOR arrowCursor = 0;
    HINSTANCE instance = 0;
    std::string commandLine;
    std::string windowClass; // "%04xQX": every window of openWindow
    std::string plainClass;  // "%04xQW"
    bool classesRegistered = false;
    int screenWidth = 0;
    int screenHeight = 0;
    bool inDialogStep = false; // the dialog keyboard handling of the event pump runs
};

LayerState& layerState();
// Empties the table and every field (the handles are not released).
void resetLayerState();

// True for a window number 0..31.
inline bool validWindowNumber(int number) {
    return number >= 0 && number < windowSlots;
}
