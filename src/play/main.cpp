// Entry point of tavro (placeholder until the start-up code lands).
int main() { return 0; }
