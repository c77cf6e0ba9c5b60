// A second loadable library, to show that a bound loader does not switch files.
extern "C" __attribute__((visibility("default"))) int SampleAnswer()
{
    return 1;
}
