#pragma once

#include "Container/VxContainer.h"

// A shared-object container for widgets under test: it carries the skin and the frameless helper
// a test puts in it, and answers every command with 0.
class TestContainer : public VxContainer
{
public:
    int COMMAND(unsigned int, unsigned int, long long) override { return 0; }
};
