#pragma once

namespace plat::db {

// SQLite's own file layer with two changes, made the default for every open of the process:
// a file is closed only while no connection of the program takes a lock, and no file is read
// through a memory map.
//
// On Linux closing any descriptor of a file drops every lock the process holds on it.
// SQLite's layer keeps a descriptor open while another connection of the process holds a
// lock, but it looks at that before the close, not with it: a connection on another thread
// that takes its lock in between (the window's save just as the index upkeep gives way and
// closes) loses it at once, and goes on writing as if it held the file. Another program then
// writes beside it, or takes its journal for a crashed writer's and rolls the save back.
//
// Another program may cut a file or copy a shorter one over it at any moment, also in the
// middle of a read. A page of a memory map beyond the file's new end is a bus error that
// ends the program; a plain read of it comes back short, and the read fails with words.
// The layer offers SQLite no map at all, whatever a connection asks for.
class FileLayer {
public:
    // Idempotent; before any file of the program is opened through SQLite.
    static void install();
};

} // namespace plat::db
