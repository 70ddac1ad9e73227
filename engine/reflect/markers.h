#pragma once

/// The markers that the registry generator reads. The compiler sees none of them.

#ifdef ZQ_GENERATING
#define ZQ_MARKER(text) __attribute__((annotate(text)))
#else
#define ZQ_MARKER(text)
#endif

/// Registers a class, record or interface with all its public members and nested types.
#define ZQ_CLASS ZQ_MARKER("class")

/// Like ZQ_CLASS, for a plain object that templates hold in line and that cloning copies.
#define ZQ_DATA ZQ_MARKER("class") ZQ_MARKER("data")

/// Registers an enumeration that is not nested in a registered class.
#define ZQ_ENUM ZQ_MARKER("class")

/// Makes `Name()` and `SetName(value)` the two sides of the property `Name`.
#define ZQ_PROPERTY ZQ_MARKER("property")

/// Lets templates fill a private field and cloning copy it. Scripts do not see it.
#define ZQ_FIELD ZQ_MARKER("field")

/// Keeps a public field out of templates and clones.
#define ZQ_TRANSIENT ZQ_MARKER("transient")

/// Promises that a method never enters Lua, never needs an object but its own and takes and gives only
/// numbers, booleans, enumerations and records, so that scripts may call it on the compiler's own road. A
/// leaf that enters Lua all the same stops the process with its name on its first call. A virtual leaf's
/// overrides are marked too: the road calls them in its place.
#define ZQ_LEAF ZQ_MARKER("leaf")

/// Lets scripts call a method that enters Lua only in some calls on the compiler's own road, through `form`:
/// a method of the same class that takes the same values, makes the calls that enter no Lua as the method
/// does and answers true, and answers false, having changed nothing, where the method would enter Lua. The
/// method itself then makes that call. The form is a leaf, as ZQ_LEAF describes it.
#define ZQ_LEAF_FORM(form) ZQ_MARKER("leaf form:" #form)

/// Keeps a public member or nested type out of the registry.
#define ZQ_NATIVE ZQ_MARKER("native")

/// Gives the name that scripts use: a member's own name, or a type's full dotted name.
#define ZQ_NAME(name) ZQ_MARKER("name:" name)
