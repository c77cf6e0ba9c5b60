#!/bin/sh
# The camera plug-in's dynamic symbol table holds its interface and nothing else: the XDI
# functions, the decoder functions under their typed linker names and the plug-in's named class.
set -eu
library="$1"
symbols=$(nm -D --defined-only "$library" | awk '{print $3}')
[ -n "$symbols" ] || { echo "no exported symbols in $library"; exit 1; }
foreign=$(printf '%s\n' "$symbols" | grep -Ev '^(XDI[A-Za-z0-9_]+|_Z[0-9]+XDIDECODER_[A-Za-z0-9_]+|_ZN9DevProto4[CD][12]Ev)$' || true)
if [ -n "$foreign" ]; then
    echo "exported beyond the plug-in interface:"
    printf '%s\n' "$foreign"
    exit 1
fi
for name in XDIGetProtocolID XDICreate XDIClose XDILIVE_Connect XDILIVE_RegisterHandler XDILIVE_SetEventChannel \
    XDIDECODER_Decode XDISEARCH_GetPosEvents XDIEXPORT_Start XDISETUP_UpgradeFirmware2; do
    printf '%s\n' "$symbols" | grep -qx "$name" || { echo "missing export $name"; exit 1; }
done
# Exported only under typed linker names, so that a lookup by the plain name finds nothing.
if printf '%s\n' "$symbols" | grep -qx 'XDIDECODER_EnableHW'; then
    echo "XDIDECODER_EnableHW exported under its plain name"
    exit 1
fi
# The PTZ library is linked beside it, though nothing of it is called.
readelf -d "$library" | grep -q 'NEEDED.*\[libPanTilt\.so\]' || { echo "libPanTilt.so is not needed by $library"; exit 1; }
echo "$(printf '%s\n' "$symbols" | wc -l) symbols, all of the interface"
