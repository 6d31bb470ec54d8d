// The variables in which the firmware tells its own forms about this boot: counts and lists.
#pragma once

namespace qorv {

// They are volatile, so the operating system is free to store its own under their names. Such a one
// would make every write of the real one fail, and be believed in its place: a count, or even a
// list of handles. Call before the variable cache is first built.
void DeleteForgedStatusVariables();

}  // namespace qorv
