// The parts of the asset generator. Each writes its files below the game folder `dir`.
#pragma once

#include <string>

void GeneratePictures(const std::string& dir); // video/*.dxg
void GenerateAudio(const std::string& dir);    // Zvuky/*.wav and Midy/song01..06.mid
// The program's icon for the desktop, one PNG a size: dir/<n>x<n>/apps/kvadrilon.png.
void GenerateIcons(const std::string& dir);
