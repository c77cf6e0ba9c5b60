# The pooled frame copy that live, recording and playback streams keep (the framework's stream-data
# library), with the thread pool that frees the copies of jobs it discards; this name is what the
# session layer's streams link.
ruridure_add_umbrella(session_streamdata basis_threads devices_streamdata)
