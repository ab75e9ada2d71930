# Writes OUTPUT, a C++ source that returns the text of INPUT from shipped_puzzles().
cmake_minimum_required(VERSION 3.20)
file(READ "${INPUT}" text)
file(WRITE "${OUTPUT}.new"
     "// Made from ${INPUT} by cmake/embed_puzzles.cmake: change that file, not this one.\n"
     "#include \"app/shipped_puzzles.hpp\"\n\n"
     "namespace torvex {\n\n"
     "std::string_view shipped_puzzles() {\n"
     "    return R\"EPD(${text})EPD\";\n"
     "}\n\n"
     "}  // namespace torvex\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
