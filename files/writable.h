// Whether the game can keep files in a folder, asked by making one there.
#pragma once

// 1 when a file can be made in the folder (and is removed again). Else 0,
// after a message of its own naming the folder, the system's reason and
// what is lost: the settings, keys, scores, replays and screenshots that
// the program keeps there.
int QVFolder_checkWritable(const char* folder);
