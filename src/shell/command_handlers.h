// The handlers of the main window's commands.
#pragma once

void startSearch();
void quit();
void viewSelectedResult();
void changeDirectory();
void changeDrive();
void showInfoBox();
void launchInterpreter();
