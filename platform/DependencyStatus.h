#pragma once
// The answer of a vendor core library's dependency check (shared by push messaging and
// the crash reporter, which both sit on that library).

namespace platform {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavilableMissing, UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating, UnavailableOther };

const char* ToString(DependencyStatus status);

}  // namespace platform
