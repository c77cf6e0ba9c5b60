// Stands in for a device-protocol plug-in at the end of a catalogue walk: one export, as the
// real plug-ins answer it.
extern "C" __attribute__((visibility("default"))) unsigned int XDIGetProtocolID()
{
    return 4242;
}
