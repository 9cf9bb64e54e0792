// Nothing to run: the link of a whole library is the check.
int main() { return 0; }
