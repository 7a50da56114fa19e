// The text of the Info box.
#pragma once

#include <string>

// The credit line that ends the Info text (at most 90 characters).
inline constexpr const char* infoCreditLine =
    "QOR-Suchmaschine 2.0 f\xFCr Linux - neu geschrieben vom QOR-Team 2026.";

// The two fixed sentences run together, then the credit line.
std::string infoText();
