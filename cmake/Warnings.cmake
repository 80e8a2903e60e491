# Warnings for every target of the project; CI builds with TQ_WERROR on.
add_library(tq_warnings INTERFACE)
target_compile_options(tq_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
                                             -Wcast-align -Woverloaded-virtual)
if(TQ_WERROR)
    target_compile_options(tq_warnings INTERFACE -Werror)
endif()
