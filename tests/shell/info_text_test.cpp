// The text of the Info box.
#include "shell/info_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(InfoText, TwoSentencesRunTogetherThenTheCreditLine) {
    const std::string first =
        "Dieses Programm dient zum Suchen von Befehlsbeispielen in Programmlistings ";
    const std::string second =
        "und ist f\xFCr alle QOR-Basic-Programmierer frei. \xC4nderungen bitte vermerken. ";
    ASSERT_EQ(first.size(), 75u);
    ASSERT_EQ(second.size(), 75u);
    const std::string text = infoText();
    EXPECT_EQ(text, first + second + infoCreditLine);
    EXPECT_GT(std::strlen(infoCreditLine), 0u);
    EXPECT_LE(std::strlen(infoCreditLine), 90u);
    EXPECT_LE(text.size(), 240u); // the message box service passes it whole
}

} // namespace
