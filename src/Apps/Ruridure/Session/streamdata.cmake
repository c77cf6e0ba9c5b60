# The pooled frame copy that live, recording and playback streams keep. The record itself is
# in the base library, whose thread pool releases queued copies; this name is what the
# session layer's streams link.
ruridure_add_umbrella(session_streamdata basis_threads)
