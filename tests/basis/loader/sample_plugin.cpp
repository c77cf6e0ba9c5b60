// A tiny plug-in-shaped library for the loader tests: two exported C functions.
extern "C" __attribute__((visibility("default"))) int SampleAnswer()
{
    return 42;
}

extern "C" __attribute__((visibility("default"))) int SampleOther()
{
    return 7;
}
