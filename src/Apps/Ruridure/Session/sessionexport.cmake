# The session's export and setup sides and the clip stream that an export writes through; they
# are the session's own (session_manage).
target_sources(session_manage PRIVATE
    XDIClipStream.cpp
    XDIClipStream.h
    XDIManageExport.cpp
    XDIManageSetup.cpp
    XDISearchMessageCallback.h)
target_link_libraries(session_manage PUBLIC export_writers)
