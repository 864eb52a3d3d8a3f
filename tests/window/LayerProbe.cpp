// Built as a port is built, seeing the toolkit's layer only: the header named
// (a layer above the toolkit's) must not be found.
#include PROBED_HEADER
