/* The floor of a command's start: a C program that reads a world file and
   says how long it was, and nothing else (make latency, trimaze-tool bench). */
#include <stdio.h>

int main(int argc, char** argv) {
  FILE* file = argc > 1 ? fopen(argv[1], "rb") : NULL;
  if (!file) return 1;
  char buffer[4096];
  size_t total = 0, got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) total += got;
  fclose(file);
  printf("%zu bytes\n", total);
  return 0;
}
