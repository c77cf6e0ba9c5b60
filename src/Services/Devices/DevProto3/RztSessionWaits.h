#pragma once

// How long the export and setup sessions wait for the recorder, in one place (tests shorten
// them): the export connection's login 10 s, its overlap and size answers 5 s each, the setup
// connection's login answer 5000 ms.
struct RztSessionWaits
{
    int exportConnectSeconds = 10;
    int exportAnswerSeconds = 5;
    unsigned long setupLoginMs = 5000;
};

// The waits of every session made after the last SetSessionWaits.
RztSessionWaits SessionWaits();
void SetSessionWaits(const RztSessionWaits &waits);
