#include <cstdio>

int main() {
    std::puts("Snack Sprint");
    return 0;
}
