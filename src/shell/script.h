// The script mode: runs a file of commands that drive the program as a person would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

// Exit codes of a script run.
inline constexpr int kScriptDone = 0;
inline constexpr int kScriptBadLine = 2;    // a line not understood, or no script to read
inline constexpr int kScriptNotReached = 3; // `until` ran out of frames
inline constexpr int kScriptNotWritten = 4; // a `shot` or `state` file could not be written

// Runs the script; returns one of the exit codes above. Every line is read and checked before
// the first one runs, so a script with a bad line does nothing. With the path "-" the commands
// come from standard input instead, each line checked as it arrives and run before the next is
// read (a bad line stops the run there).
int RunScript(const std::string& path);

// Script commands, one per line ('#' starts a comment, except in `type`):
//   frames N                 run N frames
//   move X Y                 pointer moved to X, Y
//   down X Y [BUTTON]        button pressed (left, right or middle; left when not given)
//   up X Y                   button released
//   click X Y [BUTTON]       move, down, up
//   key NAME [ctrl] [alt]    key down of Esc, Enter, Backspace, Pause, Tab, F1..F12, A..Z, 0..9;
//                            Esc, Enter and Backspace also give their key press (27, 13, 8)
//   type TEXT                the rest of the line after one blank, as typed characters, one
//                            frame after each
//   until SCREEN N           frames until CurrentScreen is SCREEN; fails after N frames
//   wait MS                  frames in real time for MS milliseconds, the network handled
//                            between frames as in a real run
//   waitfor SCREEN MS        frames in real time until CurrentScreen is SCREEN; fails after MS
//   waitchat TEXT MS         frames in real time until a chat line contains TEXT (UTF-8, may
//                            hold blanks); fails after MS
//   waitboard N CELLS MS     frames in real time until NextMoveIndex is N and the board is
//                            CELLS, then one frame more (the one that shows it); fails after
//                            MS. CELLS: 64 characters, one a cell in the board's storage order
//                            (a1, a2, ... h8): "." empty, P R N B Q K the values 1..6 (pawn,
//                            rook, knight, bishop, queen, king; a draughts man is P, a king Q),
//                            lower case the negative ones
//   idle SECONDS             the program runs on its own, as without a script: in a window with
//                            its frame timer and the window's input; headless, the frames of
//                            that span on the virtual clock
//   shot FILE                the back surface as PNG
//   state FILE               the shared state as JSON; "-" writes it as one line to standard
//                            output
//   quit                     ends the script
// Blanks are spaces and tabs; blanks may lead a line. N is a whole number from 0; X and Y are
// whole numbers, taken to the nearest point of the screen as a real pointer is. A word more
// than a command takes makes the line bad. A file may start with a UTF-8 byte order mark and
// may end its lines with CR LF.
struct ScriptCommand {
    enum class Kind {
        Frames,
        Move,
        Down,
        Up,
        Click,
        Key,
        Type,
        Until,
        Wait,
        WaitFor,
        WaitChat,
        WaitBoard,
        Idle,
        Shot,
        State,
        Quit
    };
    Kind kind = Kind::Quit;
    int count = 0;     // frames, until, idle; milliseconds of the waits
    int moveIndex = 0; // waitboard: the NextMoveIndex awaited
    int x = 0, y = 0;  // move, down, up, click: already on the screen
    MouseButton button = MouseButton::Left;
    int key = 0;                    // key
    bool ctrl = false, alt = false; // key
    std::string text; // type: Windows-1250; until: screen; shot, state: file; waitboard: cells
};

struct ScriptLine {
    int number = 0; // from 1
    ScriptCommand command;
};

// Parses a whole script. On success returns true and the commands of its non-blank lines; on
// the first bad line returns false with `badLine` its number and `why` what is wrong.
bool ParseScript(std::string_view text, std::vector<ScriptLine>& lines, int& badLine,
                 std::string& why);
