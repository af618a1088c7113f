# SPDX-License-Identifier: MIT
# Applied to everything we build, so libraries and tests agree on the runtime.
if(VELTRA_SANITIZE)
  string(REPLACE ";" "," _veltra_san "${VELTRA_SANITIZE}")
  add_compile_options(-fsanitize=${_veltra_san} -fno-omit-frame-pointer -fno-sanitize-recover=all -g)
  add_link_options(-fsanitize=${_veltra_san})
endif()
