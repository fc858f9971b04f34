# SPDX-License-Identifier: MIT
# The one LLVM release of every clang-based build and analyser here, pinned
# so that a newer one changes nothing until this line does; .ci/run
# installs its packages, and Debian names each of its tools tool-19.
set(MARKS_LLVM_RELEASE 19)
