// The two database engines the program runs on. The store and the statements that differ by
// engine (the retry policy, the error texts) tell them apart by this; every other room asks the
// database for a capability instead.
#pragma once

enum class EngineKind { SQLite, PostgreSQL };
