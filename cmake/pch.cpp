// Precompiled Qt headers; this file only gives the header a translation unit.
