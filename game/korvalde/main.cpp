// Start-up of the game; the shell fills this in.
int main() { return 0; }
