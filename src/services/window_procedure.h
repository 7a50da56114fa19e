// The window procedure of the layer's classes: classification into the event
// record, then painting and colours, then the default procedure.
#pragma once

#include "platform/windef.h"

LRESULT layerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Both return true when they answered the message (the answer in *result).
bool classifyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
bool paintMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// DefDlgProc while the dialog keyboard handling runs, else DefWindowProc.
LRESULT defaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The slot whose window this is, or -1.
int windowNumberOf(HWND window);
