# Stops the sample-content build with a clear message when the emoji
# artwork is not installed. Run with -DARTWORK=<folder of the SVG files>.
if(NOT EXISTS "${ARTWORK}/1f34e.svg")
  message(FATAL_ERROR
    "The emoji artwork is missing: no SVG files in ${ARTWORK}.\n"
    "Install it with: (cd tools/artwork && npm ci --no-audit --no-fund)\n"
    "(scripts/test.sh and scripts/play.sh do this), or point PICWORDS_ARTWORK_DIR at the package's folder.")
endif()
