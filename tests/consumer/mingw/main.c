/*
 * Runs the consumer's calls; the exit code is their failure count.
 */
#include <stdio.h>

int tacto_consumer_run(void);

int main(void) {
    int failures = tacto_consumer_run();
    printf("%d call(s) did not answer as documented\n", failures);
    return failures;
}
