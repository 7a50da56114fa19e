// The event pump: the program asks for one event at a time and reads the one
// global event record that the layer's window procedure writes.
#pragma once

#include "platform/windef.h"

#include <cstdint>

enum class EventKind : std::int16_t {
    None = 0,
    Key = 1,
    Mouse = 2,
    MouseButton = 3,
    Close = 4,
    Minimized = 5,
    Maximized = 6,
    LineUp = 7,
    LineDown = 8,
    LineLeft = 9,
    LineRight = 10,
    PageUp = 11,
    PageDown = 12,
    PageLeft = 13,
    PageRight = 14,
    ThumbVertical = 15,
    ThumbHorizontal = 16,
    Moved = 17,
    Resized = 18,
    MenuCommand = 20,
    Command = 30,
};

struct EventRecord {
    EventKind kind = EventKind::None;
    WORD message = 0;
    WORD wParam = 0;
    WORD lParamLow = 0;
    WORD lParamHigh = 0; // for a command the notification; compare its low 8 bits
    HWND window = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    WORD sizeType = 0;
};

// The single record; only the layer writes it.
EventRecord& eventRecord();

// Blocks until one message has been taken and handled.
void waitEvent();
// Clears the record, then handles at most one waiting message; never blocks.
void pollEvent();
