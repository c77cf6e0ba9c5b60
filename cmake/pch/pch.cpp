// The precompiled headers of cmake/RuridurePch.cmake are built with this empty source.
