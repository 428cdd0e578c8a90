var shared;
